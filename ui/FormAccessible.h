#pragma once

// Tells screen readers what the main window and its drawing field are: the window is a frame
// named by its title, the drawing field a canvas. Installing it more than once changes nothing.
void InstallFormAccessibility();
