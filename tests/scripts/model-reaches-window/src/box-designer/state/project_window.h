#pragma once
// A window's state.
struct ProjectWindow {};
