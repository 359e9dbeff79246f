#pragma once
// One-shot access to the product's settings: each call opens the product's
// key (the sub-key is the product name), does one read or write and closes
// it again. User-interface thread (never the audio thread).

#include <cstddef>
#include <string>

/** Reads the 32-bit value `name` into `value`; false and `value` unchanged when missing. */
bool readRegistryDword(const char* name, int* value);

/** Reads the text value `name` into `value` (`size` bytes); false and `value` unchanged when missing or too long. */
bool readRegistryString(const char* name, char* value, std::size_t size);
/** The same into a string. */
bool readRegistryString(const char* name, std::string& value);

/** Stores a text value; false (old value kept) when it could not be written. */
bool writeRegistryString(const char* name, const char* value);

/** Stores a 32-bit value; false (old value kept) when it could not be written. */
bool writeRegistryDword(const char* name, int value);

/** The 32-bit value `name`, 0 when it is missing. */
int readRegistryDwordValue(const char* name);
