#include "platform/core/QuitSupport.hpp"

// A browser tab is closed by the player, never by the page.
bool QuitSupport::Available() { return false; }
