#pragma once
// The curve numbers, which are no window's state.
constexpr int kTotal = 0;
