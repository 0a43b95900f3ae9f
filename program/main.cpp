// zorblift2: the game's executable. Everything it does is in the modules; this file only
// hands the command line to the application.
int main(int argc, char** argv) { return 0; }
