/*
 * The desktop's side of the call: an empty body that returns at once.
 */
#include "platform/storage/StorageSync.hpp"

void StorageSync::Persist() {}
