#pragma once
// The .q7i and image fixtures, written by fixtures/images/make_images.py.

#include <string>

inline const std::string kImages = LUMORA_SOURCE_DIR "/tests/base/CoreRender/FileFormats/Texture/fixtures/images/";
