#pragma once
// The task library in one include: Task, waits on the frame loop, completion sources, WhenAll and
// WhenAny, work on worker threads and routines owned by components.
#include "engine/tasks/Routines.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/Worker.h"
