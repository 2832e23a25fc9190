#pragma once
#include "box-designer/state/project_window.h"
