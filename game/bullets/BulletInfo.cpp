#include "game/bullets/BulletInfo.h"
