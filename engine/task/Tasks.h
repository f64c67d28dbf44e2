// Everything game code needs to write frame-driven tasks.
#pragma once

#include "engine/task/CancellationToken.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Delay.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/task/TaskGroup.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/WaitUntil.h"
#include "engine/task/WhenAll.h"
