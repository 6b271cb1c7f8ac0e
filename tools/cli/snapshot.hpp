// SPDX-License-Identifier: MIT
// The fingerprint as a snapshot to compare with: the committed block hashes, a dump of
// every result, and the diff of this build's results against either.
#pragma once

#include <cstdio>
#include <string>

namespace detmath::cli {

// The block hashes of every function, as tests/fingerprint.blocks holds them.
void write_blocks(std::FILE* out);

// Every result of every function into the file at path; false, with a message, if it
// cannot be written.
bool write_dump(const std::string& path, std::string& error);

// The differences between this build's results and FILE: a dump (each changed function
// with its first changed input and both results), a block file (each changed function
// with its first changed block of inputs) or the output of `detmath fingerprint` (the
// changed functions). Printed to out; returns the number of functions that differ, or
// -1 with a message in error when FILE cannot be read.
int diff(const std::string& path, std::FILE* out, std::string& error);

}  // namespace detmath::cli
