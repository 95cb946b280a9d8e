/*
 * Answers that the game may close itself, whatever the circumstances.
 */
#include "platform/core/QuitSupport.hpp"

bool QuitSupport::Available() { return true; }
