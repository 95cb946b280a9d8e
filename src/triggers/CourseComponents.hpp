#pragma once

// Registers the trap course, its segments, the dialog block, the ending
// zones and their helpers for scene files.
void RegisterCourseComponents();
