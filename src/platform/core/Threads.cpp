/*
 * Answers yes unconditionally, so Threads::Async launches with std::launch::async here.
 */
#include "platform/core/Threads.hpp"

bool Threads::Available() { return true; }
