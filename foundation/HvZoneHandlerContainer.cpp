#include "foundation/HvZoneHandlerContainer.h"

// The loop-bar container is built once here; other handler classes
// instantiate the template where they use it.
template class HvZoneHandlerContainer<HvFloatZoneHandler>;
