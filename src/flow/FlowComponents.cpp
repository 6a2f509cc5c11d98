#include "flow/FlowComponents.h"

#include "flow/Prepare.h"
#include "platform/ComponentRegistry.h"

void RegisterFlowComponents() { platform::ComponentRegistry::Register<Prepare>("Prepare"); }
