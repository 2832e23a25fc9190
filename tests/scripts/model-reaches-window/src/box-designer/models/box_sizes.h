#pragma once
// A model header that reaches a window through another header.
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/box_panel.h"
