#pragma once
// The look Qt chose for the desktop (its style, palette and fonts), with its
// standard icons read once per run: Qt's styles decode them from their image
// files at every request, and every document window asks for the same five
// for its system menu.

namespace zeph {

// Puts the chosen style behind the icon-keeping one. Called once, after the
// application object exists and before the first window.
void UseApplicationStyle();

}  // namespace zeph
