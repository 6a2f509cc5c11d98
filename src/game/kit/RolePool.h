// The character pool "RolePool": an ObjectPool under its own type, so the registry can hand it out
// as such.
#pragma once

#include "kit/ObjectPool.h"

class RolePool : public ObjectPool {};
