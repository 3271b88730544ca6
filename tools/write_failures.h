// How the tools meet writes that cannot be done.
#pragma once

// A write past the file-size limit then fails with EFBIG, which the tool reports, instead of
// killing the process with its temporary files left behind; output to a pipe nobody reads fails
// with EPIPE and is reported, instead of ending the process without a word.
void FailWritesInsteadOfDying();
