#pragma once
// The woofer the driver program's tests and benchmarks start from: a model
// that draws curves.
#include <string>

#include "data/loudspeaker.h"

namespace zeph::testing {

inline void SetKelvraWoofer(clsLoudspeaker& d, const std::string& name = "W20") {
    d.SetParameter(parameter::Type, Variant(0));
    d.SetName(name);
    d.SetParameter(parameter::Fs, Variant(30.0f));
    d.SetParameter(parameter::Re, Variant(6.0f));
    d.SetParameter(parameter::Qts, Variant(0.4f));
    d.SetParameter(parameter::Qes, Variant(0.5f));
    d.SetParameter(parameter::Qms, Variant(2.0f));
    d.SetParameter(parameter::Spl, Variant(88.0f));
    d.SetParameter(parameter::Le, Variant(0.5f));
    d.SetParameter(parameter::D, Variant(200.0f));
}

}  // namespace zeph::testing
