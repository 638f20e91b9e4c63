#pragma once

// Version of the container being written (SaveVersion) or read (LoadVersion). Object records
// whose layout differs between versions consult them; the drawing and library files set them
// before any record is written or read.
extern int SaveVersion;
extern int LoadVersion;
