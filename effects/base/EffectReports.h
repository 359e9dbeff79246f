#pragma once
// How an effect reports a call with a parameter index outside its table:
// through the message function with the effect's name, or, in the classes
// that name themselves in a fixed text, through an OK box captioned with the
// product name. Both go through the one user-interaction handler. Never on
// the audio thread.

/** showMessage("unknown parameter called in %s", `effectName`). */
void reportUnknownParameter(const char* effectName);

/** `text` unformatted in an OK box captioned with the product name. */
void reportFixedText(const char* text);
