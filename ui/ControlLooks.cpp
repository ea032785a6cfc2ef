#include "ui/ControlLooks.h"
