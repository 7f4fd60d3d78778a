// Implemented in the astronomy library.
