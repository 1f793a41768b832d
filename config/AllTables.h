#pragma once
// Every table class, with each domain's registration: for the pack writer and whatever needs them
// all at once.
#include "config/Tables.h"
#include "config/constants/Vertical.h"
#include "config/items/ItemTables.h"
#include "config/text/TextTables.h"
