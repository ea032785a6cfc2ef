#include "ui/TileKeys.h"
