#include "ui/EditRules.h"
