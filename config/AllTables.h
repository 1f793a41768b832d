#pragma once
// Every table class, with each domain's registration: for the pack writer and whatever needs them
// all at once.
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/items/ItemTables.h"
#include "config/tables/attrs/AttrTables.h"
#include "config/tables/enemies/EnemyTables.h"
#include "config/tables/gens/GenTables.h"
#include "config/tables/heros/HeroTables.h"
#include "config/tables/skills/SkillTables.h"
#include "config/text/TextTables.h"
