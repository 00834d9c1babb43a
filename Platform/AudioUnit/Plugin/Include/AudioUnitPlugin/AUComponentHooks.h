#pragma once

// What a test component bundle's own sources provide to the library's control export.

// The bundle's answer to a control request other than "record" (its set-up, an action); null when unknown.
void* AUComponentControl(const char* request);
