#pragma once

// The application's title and version as the operator sees them.
#define KORVANE_TITLE "Korvane"
#define KORVANE_VERSION "V6.0.21"
