#pragma once
// Helpers shared by the graph model tests.
#include <string>

#include "graph/model/bode_graph.h"
#include "graph/model/property_bag.h"

namespace zeph::testing {

// A graph of 9000 x 5400 twips created from an empty stored layout, with
// "Curve" as language string 405.
inline GraphSetup TestSetup(std::string name = "BodeGraph1") {
    GraphSetup setup;
    setup.Name = std::move(name);
    setup.Width = 9000;
    setup.Height = 5400;
    setup.LanguageString = [](int n) { return n == 405 ? std::string("Curve") : std::string(); };
    return setup;
}

}  // namespace zeph::testing
