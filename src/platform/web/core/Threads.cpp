#include "platform/core/Threads.hpp"

// Built without pthreads: no cross-origin isolation needed to serve the page.
bool Threads::Available() { return false; }
