#pragma once

// The process entry: the headless sub-commands (convert, info) or the editor.
int vellumetMain(int argc, char **argv);
