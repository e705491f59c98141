#pragma once

// How deep the readers of our files let structures nest: XML elements in property lists (plain and
// object-layer), timer settings, actions and combined actions, window status files, and the
// groups of RTF text. The application itself writes a handful of levels (a combined action inside
// a combined action takes two); a file nested deeper than this is refused with the reader's own
// error instead of being read, or later written, by recursions that could exhaust the stack. Every
// writer handles a tree as deep as this.
inline constexpr int kMaximumNestingDepth = 512;
