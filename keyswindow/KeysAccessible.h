#pragma once

// Tells screen readers that the "Keys" window is a frame, named by its title, as the main window
// is. Installing it more than once changes nothing.
void InstallKeysAccessibility();
