/*
 * Includes the window header and exits successfully without doing anything.
 */
#include "mainwindow/window.h"

int main() { return 0; }
