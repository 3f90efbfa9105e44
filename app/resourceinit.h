#pragma once

// Registers the embedded images and translation. The widget library is static, so the resource
// objects are pulled in only through these calls; the application and every test call
// initKorvaneResources() once, or its two halves in order.
void initKorvaneResources();

// The two halves of initKorvaneResources(), for the entry point. The style sheet engine loads every
// picture a widget's rules name, the pressed and hover states too, while it polishes the widget.
// The first half registers everything but the pressed and hover pictures of the first page's
// buttons; registered by the second half once that page is shown (and so polished), those are
// decoded when a button is first pressed rather than before the first frame.
void initKorvaneResourcesButFirstPageStates();
void initFirstPageButtonStates();
