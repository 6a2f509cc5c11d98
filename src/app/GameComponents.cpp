#include "app/GameComponents.h"

#include "flow/FlowComponents.h"

void RegisterGameComponents() { RegisterFlowComponents(); }
