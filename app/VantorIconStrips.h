#pragma once
// The program's icon strips as start-up loads them: the first before the splash could show, the others
// after it, then recoloured for the theme and the icon style and mirrored for the language's direction.
// A strip the resources lack stays empty, logged once; start-up goes on without it.

void LoadFirstIconStrip();
void LoadOtherIconStrips();
