#include "game/ride/Loading.h"
