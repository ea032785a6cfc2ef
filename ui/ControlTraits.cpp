#include "ui/ControlTraits.h"
