#pragma once

// Makes every action kind known to the action factory by its name; run once at start-up.
void registerActionKinds();
