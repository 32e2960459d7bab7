#pragma once

namespace rg::app {

// Registers every component, record, enum and asset loader that content files
// may name, for the whole game. Each library offers one registration
// function; a type missing here shows up in the content check as unknown.
void RegisterContentTypes();

}  // namespace rg::app
