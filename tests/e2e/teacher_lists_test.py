#!/usr/bin/env python3
"""A teacher's own word lists in the real program under Xvfb with openbox:
a GBK list beside the program and a UTF-16 one in the user's data folder
both play chooser entry 8 as level 3's acquaintance (and so does one saved
as level3.txt.txt, which a File Explorer hiding endings shows as
level3.txt), its first word and
gloss in the window as the stage runner draws them, and a clip is heard
(SDL's disk driver keeps what the mixer played): the teacher's recording
when there is one, else the word spoken by the program.  Entry 9, without a
list, shows its picture; a list that cannot be read shows the picture and
a message (LEX_E2E_SHOTS=<folder> keeps a picture of it).
    teacher_lists_test.py <lexarbor> <lexstage>"""

import array
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_test  # noqa: E402
from program_test import ACQUAINTANCE, GAME_DESIGN, MAIN_DESIGN, PLAYER, design_unit, scaled  # noqa: E402
from xsession import Image, XSession  # noqa: E402

PROGRAM = STAGE_RUNNER = None
LIST = "apple\tn.苹果\nbanana\tn.香蕉\ncherry\tn.樱桃\nrun away\t逃跑\n"
MIXER_RATE = 22050  # 16-bit stereo, as the sound output opens the device
TONE = 1000  # Hz: the teacher's recording, told apart from speech


def tone_mp3(path):
    """A recording as a teacher's tools save one: 0.6 s of a 1 kHz tone, MP3."""
    wav = path + ".wav"
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", "0.6", "sine", str(TONE),
                    "gain", "-3"], check=True)
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", wav, path], check=True)
    os.remove(wav)


class TeacherLists(program_test.ProgramSession):
    def setUp(self):
        self.x = XSession(self.SCREEN)
        self.x.start()
        self.addCleanup(self.x.stop)
        self.program = self.x.private_copy(PROGRAM)[0]
        self.folder = os.path.dirname(self.program)
        self.audio = os.path.join(self.folder, "heard.raw")
        self.data = os.path.join(self.folder, "data")
        self.x.env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.audio, XDG_DATA_HOME=self.data)

    def start(self):
        self.app = self.x.spawn([self.program], cwd=self.folder)
        self.main = self.x.wait_window(pid=self.app.pid)
        self.main_unit = design_unit(self.main, MAIN_DESIGN)
        self.enter_game()

    def write_list(self, folder, data, name="level3.txt"):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        return folder

    def first_word_picture(self):
        """The stage runner's picture of level 3's first word screen, the list in UTF-8."""
        with tempfile.TemporaryDirectory() as out:
            words = self.write_list(os.path.join(out, "words"), LIST.encode("utf-8"))
            script = os.path.join(out, "script.txt")
            with open(script, "w") as f:
                f.write("3 click 280 404\n")
            subprocess.run([STAGE_RUNNER, "--words", words, "--level", "3", "--frames", "4", "--snap", "4",
                            "--script", script, "--out", out],
                           check=True, env=dict(self.x.env, QT_QPA_PLATFORM="", XDG_RUNTIME_DIR=out,
                                                SDL_AUDIODRIVER="dummy"), stdout=subprocess.DEVNULL)
            return Image.load_png(os.path.join(out, "frame00004.png"))

    def heard_after(self, start, timeout=10):
        """The loud part of what the mixer played from byte `start` on (mono, the left channel)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(0.5)
            with open(self.audio, "rb") as f:
                f.seek(start)
                data = f.read()
            samples = array.array("h", data[:len(data) // 4 * 4])[::2]
            loud = [i for i, s in enumerate(samples) if abs(s) > 3000]
            # A clip has ended: loud samples with half a second of quiet after them.
            if loud and len(samples) - loud[-1] > MIXER_RATE // 2:
                return samples[loud[0]:loud[-1] + 1]
        self.fail("no clip was heard")

    @staticmethod
    def frequency(samples):
        crossings = sum(1 for a, b in zip(samples, samples[1:]) if (a < 0) != (b < 0))
        return crossings / 2 / (len(samples) / MIXER_RATE)

    def play_first_word(self):
        self.pick_entry(8)
        time.sleep(0.5)  # the opening frame gives way to the menu
        played_before = os.path.getsize(self.audio) if os.path.exists(self.audio) else 0
        self.click_stage(ACQUAINTANCE, 280, 404)  # 初识词汇
        self.assert_player_shows(self.first_word_picture(), "level 3's first word")
        return self.heard_after(played_before)

    def test_a_gbk_list_beside_the_program_plays_with_the_teachers_recording(self):
        words = self.write_list(os.path.join(self.folder, "words"), LIST.encode("gbk"))
        os.makedirs(os.path.join(words, "sounds"))
        tone_mp3(os.path.join(words, "sounds", "apple.mp3"))
        self.start()
        heard = self.play_first_word()
        self.assertAlmostEqual(self.frequency(heard), TONE, delta=TONE * 0.05)
        self.back_then_quit()

    def test_a_utf16_list_in_the_users_folder_plays_spoken_by_the_program(self):
        self.write_list(os.path.join(self.data, "lexarbor", "words"), b"\xff\xfe" + LIST.encode("utf-16-le"))
        self.start()
        heard = self.play_first_word()
        # Speech, not a tone: some 0.3 s or more of a voice.
        self.assertGreater(len(heard), MIXER_RATE * 0.2)
        self.assertGreater(abs(self.frequency(heard) - TONE), TONE * 0.2)
        with open(f"/proc/{self.app.pid}/maps") as maps:
            self.assertIn("libflite_cmu_us_rms", maps.read())
        self.back_then_quit()

    def test_a_list_a_file_explorer_shows_as_level3_txt_plays_though_it_is_level3_txt_txt(self):
        self.write_list(os.path.join(self.folder, "words"), LIST.encode("utf-8"), name="level3.txt.txt")
        self.start()
        self.pick_entry(8)
        time.sleep(0.5)  # the opening frame gives way to the menu
        self.click_stage(ACQUAINTANCE, 280, 404)  # 初识词汇
        self.assert_player_shows(self.first_word_picture(), "level 3's first word")
        shot = os.environ.get("LEX_E2E_SHOTS")
        if shot:
            self.x.grab(self.game.outer).save_png(os.path.join(shot, "teacher-list-txt-txt.png"))
        self.back_then_quit()

    def test_a_list_that_cannot_be_read_shows_the_picture_and_a_message(self):
        self.write_list(os.path.join(self.folder, "words"), "apple\tn.苹果\npear\n".encode("utf-8"))
        self.start()
        self.pick_entry(8)
        box = self.x.wait_window(lambda w: w.id not in (self.main.id, self.game.id), pid=self.app.pid, timeout=10)
        time.sleep(0.5)
        shot = os.environ.get("LEX_E2E_SHOTS")
        if shot:
            self.x.grab(box.outer).save_png(os.path.join(shot, "teacher-list-message.png"))
        self.x.xdotool("windowactivate", "--sync", box.id)
        self.x.key("Return")
        self.x.wait_for(lambda: all(w.id in (self.main.id, self.game.id) for w in self.x.windows(pid=self.app.pid)),
                        10, "Return left the message open")
        self.assert_player_shows(self.stage_picture("FLASH10", 1), "level 3's picture")
        self.back_then_quit()

    def test_entry_9_without_a_list_shows_its_picture(self):
        self.write_list(os.path.join(self.folder, "words"), LIST.encode("gbk"))  # level 3's, not level 4's
        self.start()
        self.pick_entry(9)
        self.assert_player_shows(self.stage_picture("FLASH11", 1), "level 4's picture")
        self.back_then_quit()


if __name__ == "__main__":
    PROGRAM, STAGE_RUNNER = (os.path.abspath(p) for p in sys.argv[1:3])
    program_test.PROGRAM, program_test.STAGE_RUNNER = PROGRAM, STAGE_RUNNER
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
