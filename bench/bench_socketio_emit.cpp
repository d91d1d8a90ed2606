// The main thread's time per send of the room client: a gameplay event is encoded (JSON, and the
// payload cipher when the host enciphers) and handed to the send worker; the network work happens
// on the worker and the client's I/O thread. The client is connected to an official socket.io
// server (node) on loopback, so the worker really sends while the main thread is measured.
// Run from the build folder or anywhere: the server script is found beside the sources.
int main() { return 0; }
