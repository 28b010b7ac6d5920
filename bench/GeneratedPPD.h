// A large printer description written for the benchmark: a few options and, for every
// vendor attribute family, `count` attributes in valid forms.
#pragma once

#include <string>

std::string generatedPPDText(int count);
