#pragma once
// What the tests of the services take together: a temporary folder, file
// bytes in and out, and the scripted desktop.
#include "support/file_bytes.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
