#pragma once
// A graph listener that counts how often the graph emptied its history.
#include "graph/model/graph_interfaces.h"

namespace zeph::testing {

struct HistoryClearCount : GraphListener {
    int cleared = 0;
    void HistoryCleared() override { ++cleared; }
};

}  // namespace zeph::testing
