#include "app/AppTimerWindowCompanions.h"

#include "app/App.h"
