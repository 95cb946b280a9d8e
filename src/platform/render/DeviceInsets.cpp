/*
 * Reports zero for every edge, so SafeArea yields no rectangle.
 */
#include "platform/render/DeviceInsets.hpp"

DeviceInsets::Edges DeviceInsets::Current() { return {}; }
