#include "ui/Announcements.h"
