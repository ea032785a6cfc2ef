#include "ui/FocusOrder.h"
