#pragma once

// Registers the embedded images and translation. The widget library is static, so the resource
// objects are pulled in only through this call; the application and every test call it once.
void initKorvaneResources();
