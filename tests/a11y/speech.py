"""A speech server that only listens: it answers the SSIP protocol of
speech-dispatcher on a Unix socket (what SPEECHD_ADDRESS names) and keeps
what it was asked to say."""

import os
import socket
import threading


class SpeechLog:
    def __init__(self, path):
        self.path = path
        self.spoken = []  # what was said, in order
        self.lock = threading.Lock()
        self.changed = threading.Condition(self.lock)
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(8)
        threading.Thread(target=self._accept, daemon=True).start()

    @property
    def address(self):
        return "unix_socket:" + self.path

    def said(self):
        with self.lock:
            return list(self.spoken)

    def _accept(self):
        while True:
            try:
                connection, _ = self.server.accept()
            except OSError:
                return
            threading.Thread(target=self._serve, args=(connection,), daemon=True).start()

    def _keep(self, text):
        with self.lock:
            self.spoken.append(text)
            self.changed.notify_all()

    def _serve(self, connection):
        reader = connection.makefile("rb")
        receiving = None
        try:
            for raw in reader:
                line = raw.decode("utf-8", "replace").rstrip("\r\n")
                if receiving is not None:
                    if line == ".":
                        self._keep("\n".join(receiving))
                        receiving = None
                        reply = "225-1\r\n225 OK MESSAGE QUEUED\r\n"
                    else:
                        receiving.append(line[1:] if line.startswith("..") else line)
                        continue
                else:
                    reply = self._reply(line)
                    if line.upper() == "SPEAK":
                        receiving = []
                connection.sendall(reply.encode("utf-8"))
                if line.upper() == "QUIT":
                    break
        except OSError:
            pass
        finally:
            connection.close()

    def _reply(self, line):
        words = line.split(" ")
        command = words[0].upper()
        if command == "SPEAK":
            return "230 OK RECEIVING DATA\r\n"
        if command in ("CHAR", "KEY", "SOUND_ICON"):
            self._keep(" ".join(words[1:]))
            return "225-1\r\n225 OK MESSAGE QUEUED\r\n"
        if command == "HISTORY":
            return "245-1\r\n245 OK CLIENT ID SENT\r\n"
        if command == "LIST" and len(words) > 1 and words[1].upper() == "SYNTHESIS_VOICES":
            return "249-voice\tru\tnone\r\n249 OK VOICE LIST SENT\r\n"
        if command == "LIST":
            return "250-dummy\r\n250 OK MODULE LIST SENT\r\n"
        if command == "GET":
            return "251-50\r\n251 OK GET RETURNED\r\n"
        if command == "QUIT":
            return "231 HAPPY HACKING\r\n"
        return "210 OK\r\n"

    def close(self):
        self.server.close()
        try:
            os.unlink(self.path)
        except OSError:
            pass
