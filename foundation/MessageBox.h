#pragma once
// The system's one way to tell the user something or ask OK/Cancel. Boxes
// carry the product name as their title and go through the replaceable
// user-interaction handler. Never called on the audio thread.

/** Formats like printf (cut to 8,191 characters) and shows an OK box; dropped while another such box is open. */
void showMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

/** Formats like printf and asks OK/Cancel; true only for OK. */
bool askOkCancel(const char* format, ...) __attribute__((format(printf, 1, 2)));

/** Shows `text` unformatted with an OK button; answers the box's result. */
int messageBoxOk(const char* text);

/** Shows `text` unformatted with OK and Cancel; answers 1 for OK, 2 for Cancel. */
int messageBoxOkCancel(const char* text);

/** True while a box of showMessage is open. */
bool isMessageBoxOpen();
