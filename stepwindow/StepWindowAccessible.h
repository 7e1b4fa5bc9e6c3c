#pragma once

// Tells screen readers that a step window ("Search replay", "Compare searches") is a frame,
// named by its title, as the main window is. Installing it more than once changes nothing.
void InstallStepWindowAccessibility();
