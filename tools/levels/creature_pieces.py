"""Level pieces for the creature modes: the stand-alone wasp and the spider on its thread.

Both prefabs are authored in level units, so a level places them as they are.
"""
from generate_levels import Level


class CreatureLevel(Level):
    def wasp(self, x, y, name="Wasp"):
        """A stand-alone wasp; it attacks the pet nearest to it once the level is populated."""
        self.children.append({"prefab": "prefabs/wasp.json", "name": name, "position": [x, y]})

    def spider(self, x, y, name="Spider"):
        """A spider whose thread is tied at (x, y); the spider hangs one level unit below."""
        self.children.append({"prefab": "prefabs/spider.json", "name": name, "tag": "Spider",
                              "position": [x, y]})


def write_mode(levels, mode_list, testing_list):
    """Writes the levels, makes them the whole mode list and adds them to the testing list."""
    from level_lists import update_list
    for l in levels:
        l.write()
    update_list(mode_list, levels, replace=True)
    update_list(testing_list, levels)
    for l in levels:
        print("wrote", l.name)
    return levels
