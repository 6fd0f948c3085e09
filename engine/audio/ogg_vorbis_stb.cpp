// The single translation unit holding stb_vorbis, the Ogg Vorbis decoder of packed sounds.

#include <stb/stb_vorbis.h>
