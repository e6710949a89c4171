// The resources are compiled from the .qrc files beside this file.
